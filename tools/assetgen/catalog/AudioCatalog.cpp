#include "catalog/AudioCatalog.h"

#include "AssetRegistry.h"

namespace assetgen {

void AudioCatalog::addTo(AssetRegistry&) {}

} // namespace assetgen
