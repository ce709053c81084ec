#include "catalog/FrontEndCatalog.h"

#include "AssetRegistry.h"

namespace assetgen {

void FrontEndCatalog::addTo(AssetRegistry&) {}

} // namespace assetgen
