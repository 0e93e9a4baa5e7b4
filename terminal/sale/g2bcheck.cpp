#include "g2bcheck.h"
