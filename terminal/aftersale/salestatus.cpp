#include "salestatus.h"
