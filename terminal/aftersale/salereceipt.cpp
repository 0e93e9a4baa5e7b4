#include "salereceipt.h"
