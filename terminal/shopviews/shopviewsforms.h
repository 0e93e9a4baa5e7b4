#pragma once

// Registers the shop's stock and reservation windows under the names the sale screen opens them by.
bool gfbRegisterShopViewForms();
