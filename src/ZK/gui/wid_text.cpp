/*
 * Registers the text widget's factory together with the portable text options.
 */
#include "ZK/gui/wid_text.h"

const ZK_option ZK_Wid_Text::options[] = {
    ZK_TABLE_FACTORY(ZK_Wid_Text),
    ZK_WID_TEXT_OPTIONS(ZK_Wid_Text_Base),
};
