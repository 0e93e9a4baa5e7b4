#include "paymentjournal.h"
