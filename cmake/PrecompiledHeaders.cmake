# Precompiled headers for the heavy library headers most files include: the JSON library and the
# standard library, and GoogleTest in the tests. A clean build without a compiler cache (a fresh
# machine, CI) then parses them once per group of targets instead of once per file. With a
# compiler cache they stay off: the cache cannot reuse the objects of files built on a
# precompiled header without relaxing its checks, and a warm cache is the faster build anyway.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(dr_pch_default OFF)
else()
  set(dr_pch_default ON)
endif()
option(DR_PCH "Precompile the heavy library headers" ${dr_pch_default})

set(dr_pch_library_headers
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <unordered_map> <utility> <variant> <vector> <nlohmann/json.hpp>)
set(dr_pch_test_headers ${dr_pch_library_headers} <gtest/gtest.h> <gmock/gmock.h>)

# Every library target reuses one header, built with the flags they share.
if(DR_PCH)
  add_library(dr_pch_libraries STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(dr_pch_libraries PRIVATE deps::json)
  target_precompile_headers(dr_pch_libraries PRIVATE ${dr_pch_library_headers})
endif()

# `owner` builds the tests' header; the other test programs reuse it.
function(dr_precompile_test_headers owner)
  if(DR_PCH)
    target_precompile_headers(${owner} PRIVATE ${dr_pch_test_headers})
  endif()
endfunction()

function(dr_reuse_precompiled_headers target from)
  if(DR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
