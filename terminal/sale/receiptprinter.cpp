#include "receiptprinter.h"
