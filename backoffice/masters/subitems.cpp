#include "subitems.h"
