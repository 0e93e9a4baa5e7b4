#pragma once

// Registers the shop-view windows under the names the sale screen opens them by.
bool gfbRegisterShopViewForms();
