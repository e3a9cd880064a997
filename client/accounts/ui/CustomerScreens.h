#pragma once

// Registers the customer screens of this folder under their ShellScreen
// names: the visit (the picker, then the visit menu of the picked
// customer), the picker alone, the customer card, the overdue invoices, the
// vehicle depot stock, the customer list and the tools menu. registry must outlive every screen.

namespace vl::client {

class ScreenRegistry;

void registerCustomerScreens(ScreenRegistry& registry);

} // namespace vl::client
