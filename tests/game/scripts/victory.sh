# The victory levels: all objectives from turn 3, the last turn with a minor or plain
# victory, and a map without objectives that ends only at its last turn.
source "$(dirname "$0")/lib.sh" "$1"

# Plays the fixture (as the first scenario, both sides by the person) for N END TURNs.
play() {
    local fixture="$1" ends="$2" name="$3"
    cp "$VM_DATA/$fixture" tutor1.map
    {
        echo 'menu File "New Game"'
        echo 'click 52 568'
        echo 'button START'
        for i in $(seq 1 "$ends"); do
            echo 'wait 500'; echo 'button "END TURN"'
            echo "dump d_${name}_$i.txt"
        done
        echo "shot $name.png"
        echo "dump d_$name.txt"
    } > "$name.in"
    vm_run "$name" < "$name.in"
    expect_rc 0 "$name"
}

play vic_total.map 4 total
expect d_total_2.txt turn "2 10"
expect d_total_2.txt flags "0 0 0 0"     # holding every objective on turn 2 ends nothing
expect d_total.txt st "3"
expect d_total.txt turn "3 10"
expect d_total.txt flags "1 0 102 0"

play vic_minor.map 2 minor
expect d_minor.txt turn "2 2"
expect d_minor.txt flags "1 0 104 0"

play vic_sov.map 2 sov
expect d_sov.txt flags "1 0 111 0"       # an objective held by nobody: no total victory

play vic_none.map 8 none
expect d_none_4.txt turn "3 5"
expect d_none_4.txt flags "0 0 0 0"      # no objective: turn 3 ends nothing
expect d_none.txt turn "5 5"
expect d_none.txt flags "1 0 109 0"
finish
