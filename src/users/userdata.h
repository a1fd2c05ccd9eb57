#pragma once

namespace tav {

class Query;
class Tdm_1;
struct Session;

// The data sets the user list and the credentials window work on, resolved once from the data
// module.
struct UserData {
    explicit UserData(Tdm_1 &dm);

    Tdm_1 &dm;  // its connection and the server's time, for the stamps of a stored account
    Session &session;
    // The accounts listed and edited, the physicians an account may name, and the holders of a
    // login name.
    Query &qry_User;
    Query &brw_Physicians;
    Query &brw_LoginName;
};

}  // namespace tav
