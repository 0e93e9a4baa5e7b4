#include "creditreceipt.h"
