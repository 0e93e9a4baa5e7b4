#include "g2brosters.h"
