#pragma once

#include <string>
#include <typeinfo>

// The type's text form as the runtime prints it: the demangled name, which for
// the game's global-namespace types is the bare class name ("SaveManager").
std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}
