#include "salecorrection.h"
