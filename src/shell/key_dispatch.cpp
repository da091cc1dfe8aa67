// The program's key hook and the menus' search.
#include "shell/key_dispatch.h"

#include "menus/file_menu.h"
#include "orders/order_hook.h"
#include "platform/textui/kit.h"
#include "search/search_from_key.h"
#include "search/search_prompt.h"

namespace shell {

void ProgramKeyHook(platform::KeyCode& key) {
  orders::OrderHook(key);
  search::SearchKeyHook(key);
}

void InstallKeyDispatch() {
  platform::SetStartupKeyHook(ProgramKeyHook);
  menus::SetMenuSearch({search::kSearchKey, search::AskSearchText, search::RunSearch});
}

}  // namespace shell
