#include "resale.h"
