#include "vantransport.h"
