#include "frmreturn05.h"
