#include "goodsreceipts.h"
