#pragma once

namespace orvella {

class Application;

// The program's start-up: its title, then the main window, then the read-me
// window, hidden; the chart and the rehearsal window are made when first
// opened. Each window works on the main window's session.
void CreateWindows(Application& application);

}  // namespace orvella
