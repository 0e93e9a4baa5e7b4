#include "saleentry.h"
