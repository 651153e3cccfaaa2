// The mail of network mode in the mail directory: the users' list files and
// the text files their records name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/mail_format.h"
#include "platform/base/text.h"

namespace features {

// The list file of a user (upper-cased, first eight characters).
PathText MailListPath(std::string_view user);
// Empty for a name that is not a plain DOS name, which no mail of ours has.
PathText MailTextPath(std::string_view text_file);

// The user's mail, newest last (none without a list); the status of reading
// it, the mail left as it was when that failed.
int16_t ReadMailList(std::string_view user, std::vector<MailRecord>& mail);

// Writes the text in a new file of its own and adds its record to the
// addressee's list; the message says what went wrong, empty when sent.
std::string SendMail(std::string_view to, std::string_view subject,
                     const std::vector<std::string>& lines);
// Takes the mail out of the user's list and deletes its text file; a
// status code (2 when it was not in the list any more).
int16_t DeleteMail(std::string_view user, const MailRecord& mail);

}  // namespace features
