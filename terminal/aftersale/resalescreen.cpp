#include "resalescreen.h"
