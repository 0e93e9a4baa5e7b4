#pragma once

// The refund screen's payment lines: the order's S_ADJUST and S_CREDIT lines, what a click on
// one does, and the store of each cancel line as it is made. No widgets here.
