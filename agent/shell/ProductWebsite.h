#pragma once
// Opening the product website in the user's browser (the about box's "&Website" and a click on
// the update balloon).

namespace plk {

// The website named in config.xml, or the built-in one; failures go to the log only.
void OpenProductWebsite();

}  // namespace plk
