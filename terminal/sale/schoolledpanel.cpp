#include "schoolledpanel.h"
