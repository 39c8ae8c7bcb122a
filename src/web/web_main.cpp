// The web page's program: the same main loop on the web front end, started again after the end.
#include "app/run.hpp"
#include "app/screen_keys.hpp"
#include "web/web_front_end.hpp"

int main() {
  // The page keeps from the browser the keys the screens read, as the screens list them.
  web::WebFrontEnd front_end(app::keys_the_screens_read());
  // A page is not closed by the program: after the end, a key or a touch starts it again.
  for (;;) front_end.wait_for_restart(app::run(front_end).report);
}
