#include "billnumbers.h"
