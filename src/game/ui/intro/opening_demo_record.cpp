// The demonstration battle of the opening, shipped with the client in the form of the game
// server's reply to a player-versus-player fight: the player's newly summoned heroes against the
// dark summoner's, won by the player.
#include "game/ui/intro/opening_dialogue.h"

// Returns the battle as one JSON text joined from adjacent raw literals, so an edit to one line
// must keep the whole valid. The text is a list holding one reply, because AddFight parses it and
// hands element 0 to FightData::Parse. step1 holds the line-ups and step2 the five rounds, whose
// winners 1, 0, 1, 0, 1 agree with the overall winner 1. The player has no card at Position 4, and
// the fourth round accordingly has no my_team. The pointer is to a string literal and stays valid
// for the whole run.
const char* OpeningDialogue::DemoRecordText() {
    return
        R"DEMO([{"message":"","code":1000,"data":{)DEMO"
        R"DEMO("winner":1,)DEMO"
        R"DEMO("check_out":{"Fight_Succ_Point":0,"Piece1":0,"Piece2":0,"Piece3":0,"fight_succe_type":1},)DEMO"
        R"DEMO("enemy_info":{"User_Zone_Id":1,"Vip_Level":30,"User_Name":"黑暗召唤师"},)DEMO"
        R"DEMO("step1":{"my_team":{"team_data":[{"Position":1,"Card_SerialId":10011,"BaseAttack":810,"BaseDefence":610,"Skill_Id":[10010],"User_Card_Id":300001},{"Position":2,"Card_SerialId":10021,"BaseAttack":820,"BaseDefence":620,"Skill_Id":[],"User_Card_Id":300002},{"Position":3,"Card_SerialId":10011,"BaseAttack":830,"BaseDefence":630,"Skill_Id":[],"User_Card_Id":300003},{"Position":5,"Card_SerialId":10081,"BaseAttack":850,"BaseDefence":650,"Skill_Id":[],"User_Card_Id":300005}],"attack_base_count":3260,"defence_base_count":2460,"attack_up_count":120,"defence_up_count":80,"unionskill":[10020]},)DEMO"
        R"DEMO("enemy_team":{"team_data":[{"Position":1,"Card_SerialId":10031,"BaseAttack":810,"BaseDefence":610,"Skill_Id":[]},{"Position":2,"Card_SerialId":10041,"BaseAttack":820,"BaseDefence":620,"Skill_Id":[10020]},{"Position":3,"Card_SerialId":10011,"BaseAttack":830,"BaseDefence":630,"Skill_Id":[]},{"Position":4,"Card_SerialId":10051,"BaseAttack":840,"BaseDefence":640,"Skill_Id":[]},{"Position":5,"Card_SerialId":10021,"BaseAttack":850,"BaseDefence":650,"Skill_Id":[]}],"attack_base_count":4150,"defence_base_count":3150,"attack_up_count":0,"defence_up_count":90,"unionskill":[]}},)DEMO"
        R"DEMO("step2":[)DEMO"
        R"DEMO({"winner":1,"my_team":{"my":{"attack_base_count":910,"defence_base_count":710},"enemy":{"attack_base_count":890,"defence_base_count":700},"Card_SerialId":10011,"skill":[{"Skill_Id":10011,"my":{"attack_count":990,"defence_count":700},"enemy":{"attack_count":890,"defence_count":700}}]},"enemy_team":{"my":{"attack_base_count":890,"defence_base_count":700},"enemy":{"attack_base_count":910,"defence_base_count":710},"Card_SerialId":10031,"Health":0,"skill":[]}},)DEMO"
        R"DEMO({"winner":0,"my_team":{"my":{"attack_base_count":920,"defence_base_count":720},"enemy":{"attack_base_count":900,"defence_base_count":710},"Card_SerialId":10021,"skill":[]},"enemy_team":{"my":{"attack_base_count":900,"defence_base_count":710},"enemy":{"attack_base_count":920,"defence_base_count":720},"Card_SerialId":10041,"Health":0,"skill":[{"Skill_Id":10012,"my":{"attack_count":1000,"defence_count":720},"enemy":{"attack_count":920,"defence_count":720}}]}},)DEMO"
        R"DEMO({"winner":1,"my_team":{"my":{"attack_base_count":930,"defence_base_count":730},"enemy":{"attack_base_count":910,"defence_base_count":720},"Card_SerialId":10011,"skill":[{"Skill_Id":10013,"my":{"attack_count":1010,"defence_count":730},"enemy":{"attack_count":910,"defence_count":720}},{"Skill_Id":10014,"my":{"attack_count":1050,"defence_count":730},"enemy":{"attack_count":910,"defence_count":720}}]},"enemy_team":{"my":{"attack_base_count":910,"defence_base_count":720},"enemy":{"attack_base_count":930,"defence_base_count":730},"Card_SerialId":10011,"Health":0,"skill":[]}},)DEMO"
        R"DEMO({"winner":0,"enemy_team":{"my":{"attack_base_count":920,"defence_base_count":730},"enemy":{"attack_base_count":940,"defence_base_count":740},"Card_SerialId":10051,"Health":0,"skill":[]}},)DEMO"
        R"DEMO({"winner":1,"my_team":{"my":{"attack_base_count":900,"defence_base_count":700},"enemy":{"attack_base_count":900,"defence_base_count":700},"Card_SerialId":10081,"skill":[]},"enemy_team":{"my":{"attack_base_count":900,"defence_base_count":700},"enemy":{"attack_base_count":900,"defence_base_count":700},"Card_SerialId":10021,"Health":0,"skill":[]}})DEMO"
        R"DEMO(]}}])DEMO";
}
