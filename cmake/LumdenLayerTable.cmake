# The layers, lowest first, and what each may use. A layer is the folder
# src/<layer>/ and the static library lumden_<layer>; its files may include
# only headers of its own folder, of the layers it may use, and of the public
# tree include/lumden/. A layer whose folder is absent or has no source is
# skipped, so a later layer only has to fill its folder. api is the shared
# library liblumden.so itself. Read by the build and by
# cmake/CheckLayerIncludes.cmake.
set(LUMDEN_LAYER_ORDER platform foundation structure data analysis exchange workflow api)

set(LUMDEN_USES_platform "")
set(LUMDEN_USES_foundation platform)
set(LUMDEN_USES_structure platform foundation)
set(LUMDEN_USES_data platform foundation structure)
set(LUMDEN_USES_analysis platform foundation structure data)
set(LUMDEN_USES_exchange platform foundation structure data analysis)
set(LUMDEN_USES_workflow platform foundation structure data analysis exchange)
set(LUMDEN_USES_api platform foundation structure data analysis exchange workflow)
