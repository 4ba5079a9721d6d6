# The Debian packages of the stack, wrapped as deps:: interface targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(JPEG REQUIRED)
find_package(SDL2 REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIB stb REQUIRED)

add_library(deps::json INTERFACE IMPORTED)
target_link_libraries(deps::json INTERFACE nlohmann_json::nlohmann_json)

add_library(deps::glm INTERFACE IMPORTED)
target_link_libraries(deps::glm INTERFACE glm::glm)
target_compile_definitions(deps::glm INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)

add_library(deps::platform INTERFACE IMPORTED)
target_link_libraries(deps::platform INTERFACE SQLite::SQLite3 CURL::libcurl pugixml::pugixml
                      nlohmann_json::nlohmann_json Threads::Threads PNG::PNG JPEG::JPEG)
target_include_directories(deps::platform INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(deps::platform INTERFACE ${STB_LIB})

add_library(deps::render INTERFACE IMPORTED)
target_link_libraries(deps::render INTERFACE SDL2::SDL2 PkgConfig::EPOXY deps::glm)
target_include_directories(deps::render INTERFACE ${STB_INCLUDE_DIR})

add_library(deps::fonts INTERFACE IMPORTED)
target_link_libraries(deps::fonts INTERFACE Freetype::Freetype)

add_library(deps::bullet INTERFACE IMPORTED)
target_link_libraries(deps::bullet INTERFACE PkgConfig::BULLET)

add_library(deps::recast INTERFACE IMPORTED)
target_include_directories(deps::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(deps::recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

add_library(deps::audio INTERFACE IMPORTED)
target_link_libraries(deps::audio INTERFACE PkgConfig::OPENAL)
