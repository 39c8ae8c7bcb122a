// The program's end, caught in one place for every entry point.
#include "app/run.hpp"

#include <exception>
#include <string>

#include "app/main_loop.hpp"
#include "console/console.hpp"

namespace app {

console::ProgramEnd run(console::FrontEnd& front_end) {
  try {
    console::Console console(front_end);
    main_loop(console);
  } catch (const console::ProgramEnd& end) {
    return end;
  } catch (const std::exception& e) {
    return {1, std::string("sommen-raster: interne fout: ") + e.what()};
  } catch (...) {
    return {1, "sommen-raster: interne fout"};
  }
  return {};
}

}  // namespace app
