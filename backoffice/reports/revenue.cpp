#include "revenue.h"
