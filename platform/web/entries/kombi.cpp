// The pack in a page: the launcher and both games in one module, laid out in
// the page's file system as the launcher expects them, the launcher first.
#include "app/launcher.h"
#include "games/duekat/duekat_game.h"
#include "games/venda/venda_game.h"
#include "kombi/services/program_state.h"
#include "kombi/web/web.h"

constexpr kombi::ProgramFile pack[] = {
    {"/pack/kombi", kombi::run_launcher},
    {"/pack/dükat/duekat", kombi::games::duekat::play_duekat},
    {"/pack/venda/venda", kombi::games::venda::play_venda},
};

int main() { return kombi::web::run({kombi::run_launcher, kombi::reset_program_state, pack}); }
