// The tray icon through AppIndicator (StatusNotifierItem, or the XEmbed tray as a fallback).
// Without any status bar, as under Xvfb, the icon simply shows nowhere.
//
// AppIndicator reports no plain click on the icon: the status bar opens the menu on a click and
// reports only the secondary (middle) click, by activating a chosen item of the menu. That item is
// the first separator, which no one can choose from the menu itself, so the activation is always
// a middle click on the icon and runs the icon's click handler. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/desktop.h"

namespace nobra {

class TrayIconHolder {
 public:
  // `icon_dir`: where the icon image is written for the status bar to read.
  TrayIconHolder(std::string identifier, std::filesystem::path icon_dir);
  ~TrayIconHolder();
  TrayIconHolder(const TrayIconHolder&) = delete;
  TrayIconHolder& operator=(const TrayIconHolder&) = delete;

  // Builds and shows the icon; kept until the holder ends.
  Status install(TrayIcon tray);

  struct State;

 private:
  std::string identifier_;
  std::filesystem::path icon_dir_;
  std::unique_ptr<State> state_;
};

}  // namespace nobra
