#include "catalog/OverlayCatalog.h"

#include "AssetRegistry.h"

namespace assetgen {

void OverlayCatalog::addTo(AssetRegistry&) {}

} // namespace assetgen
