// The web page's program: the same main loop on the browser's edge, started again after the end.
#include <exception>
#include <string>

#include "console/console.hpp"
#include "shell/main_loop.hpp"
#include "web/web_device.hpp"

namespace {

// One run from the title screen to the end; what it ended with.
console::ProgramEnd run_program(console::WebDevice& device) {
  try {
    console::Console console(device);
    shell::main_loop(console);
  } catch (const console::ProgramEnd& end) {
    return end;
  } catch (const std::exception& e) {
    return {1, std::string("sommen-raster: interne fout: ") + e.what()};
  } catch (...) {
    return {1, "sommen-raster: interne fout"};
  }
  return {};
}

}  // namespace

int main() {
  console::WebDevice device;
  // A page is not closed by the program: after the end, a key or a touch starts it again.
  for (;;) device.wait_for_restart(run_program(device).report);
}
