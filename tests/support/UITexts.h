/*
 * Supplies a small language table as one CSV text, with a header line followed by one line for
 * each text. The function hands out a pointer to a string literal, so the caller frees nothing and
 * the pointer stays valid for the whole run. Because the header comes first and the last row ends
 * in a line break, further rows can be appended directly, as tutorialLanguageRows() does.
 */
#pragma once

namespace testsupport {

// The UI texts the toolkit's tests read, in English.
inline const char* uiLanguageRows() {
    // Adjacent literals are joined with nothing between them, so each row needs its own closing \n
    // or it would run into the next one. A row fills the five columns of the header in order, with
    // the zh-CN column left empty. Marks such as #v1# are returned as written: blocked_due, for
    // example, carries three of them, and nothing is filled in here.
    return "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n"
           "\"string\",\"game\",\"str_buy_free\",\"Free\",\"\"\n"
           "\"string\",\"game\",\"str_prob_soldout\",\"Sold out\",\"\"\n"
           "\"string\",\"game\",\"btn_buy\",\"Buy\",\"\"\n"
           "\"string\",\"game\",\"btn_reconnect\",\"Reconnect\",\"\"\n"
           "\"string\",\"game\",\"btn_appeal\",\"Appeal\",\"\"\n"
           "\"string\",\"game\",\"btn_update\",\"Update\",\"\"\n"
           "\"string\",\"game\",\"btn_skip\",\"Skip\",\"\"\n"
           "\"string\",\"game\",\"error_label\",\"Error\",\"\"\n"
           "\"string\",\"game\",\"blocked\",\"Your account is blocked.\",\"\"\n"
           "\"string\",\"game\",\"blocked_due\",\"Until #v1#-#v2#-#v3#\",\"\"\n"
           "\"string\",\"game\",\"use_lable\",\"Cost\",\"\"\n"
           "\"string\",\"game\",\"credits_label\",\"credits\",\"\"\n"
           "\"string\",\"game\",\"no_credits_to_pay\",\"Not enough #v1#.\",\"\"\n"
           "\"string\",\"game\",\"btn_buy_credits\",\"Buy #v1#\",\"\"\n"
           "\"string\",\"game\",\"enemy_uid\",\"Enemy #v1#\",\"\"\n"
           "\"string\",\"game\",\"bad_key\",\"Not now\",\"\"\n"
           "\"string\",\"game\",\"attack_ui_over\",\"Time is up\",\"\"\n"
           "\"string\",\"game\",\"battle_replay\",\"Replay\",\"\"\n"
           "\"string\",\"game\",\"msg_loading\",\"Loading\",\"\"\n"
           "\"string\",\"game\",\"btn_moreInfo\",\"More\",\"\"\n"
           "\"string\",\"game\",\"btn_view\",\"Visit\",\"\"\n"
           "\"string\",\"game\",\"btn_viewUnion\",\"Alliance\",\"\"\n"
           "\"string\",\"messages\",\"error_popup\",\"Something went wrong.\",\"\"\n"
           "\"string\",\"messages\",\"connection_unavailable\",\"No connection.\",\"\"\n"
           "\"string\",\"messages\",\"under_attack_title_1\",\"Under attack\",\"\"\n"
           "\"string\",\"messages\",\"under_attack_des_1\",\"Your base is under attack.\",\"\"\n"
           "\"string\",\"messages\",\"server_under_maintenance\",\"Maintenance.\",\"\"\n"
           "\"string\",\"messages\",\"version_too_low\",\"Please update.\",\"\"\n"
           "\"string\",\"messages\",\"version_low\",\"An update is ready.\",\"\"\n";
}

} // namespace testsupport
