#include "saleslips.h"
