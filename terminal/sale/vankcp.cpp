#include "vankcp.h"
