#pragma once

#include <string>

// One promoted app of the descriptor. A text the descriptor leaves out is empty.
struct AppItem {
  std::string AdType;    // the kind of slot it is for: "MainAd" or "BackAd"
  std::string AppTitle;  // display name
  std::string IconUrl;   // where its icon picture is fetched from
  std::string Id;        // its package id: the installed check and the store link

  // Logs "Title: ..., icon url: ..., id: ..." as one line.
  void Print() const;
};
