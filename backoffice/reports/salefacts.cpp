#include "salefacts.h"
