#include "g2bcontracts.h"
