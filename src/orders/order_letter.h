// The printed order letter: the date and the "From:" block of the customer's details, one line
// for each line of ORDER.DAT, the letterhead and a form feed, sent to the printer as one job.
#pragma once

namespace orders {

// Prints one complete letter; shows the customer form first unless LastAnswer, upper-cased, is Y.
// False when the form was left with Esc: then nothing is printed.
bool PrintOrderLetter();
// Prints the letter from the line after the phone number to its end.
void PrintOrderItems();
// Opens the files the letter reads, ORDER.DAT and LETHEAD.DAT when it exists, as the letter opens
// them: one that cannot be read ends the run here, before a line of the letter goes out.
void CheckLetterFiles();

}  // namespace orders
