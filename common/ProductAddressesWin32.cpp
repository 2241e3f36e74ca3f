#include "common/ConfigFile.h"
#include "common/ProductAddresses.h"

namespace plk {

ProductAddresses ReadProductAddresses() { return ReadProductAddresses(UserConfigPath()); }

}  // namespace plk
