#include "g2bpurchase.h"
