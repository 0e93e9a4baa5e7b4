#include "paymentlines.h"
