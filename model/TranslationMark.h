#pragma once

// Marks a text of a message table for translation without making the table depend on any
// user-interface library: the text stays as written, and the translation tools collect it
// under `context`. The user interface translates it where it is shown.
#define VELUN_TRANSLATE_NOOP(context, text) text
