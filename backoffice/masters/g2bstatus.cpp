#include "g2bstatus.h"
