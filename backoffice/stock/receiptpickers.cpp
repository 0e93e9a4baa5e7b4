#include "receiptpickers.h"
