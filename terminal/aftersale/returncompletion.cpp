#include "returncompletion.h"
