# find_package(lumden CONFIG): the imported target lumden::lumden, which is
# liblumden.so with its include folder and the C++20 that its headers are
# written in. Installed beside lumdenTargets.cmake by cmake/LumdenInstall.cmake.
include("${CMAKE_CURRENT_LIST_DIR}/lumdenTargets.cmake")
