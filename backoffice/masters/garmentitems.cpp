#include "garmentitems.h"
