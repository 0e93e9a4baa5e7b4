#include "stockquery.h"
