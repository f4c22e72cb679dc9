#!/bin/sh
n=$(sed -n 's:.*<Input sName="Nom">\([^<]*\)</Input>.*:\1:p' '/tmp/lumden-test-BxYnFO/KORVAL-0/Model_Inputs.xml')
printf '<Outputs><Output sName="a&apos;b">%s</Output></Outputs>' "$n" > '/tmp/lumden-test-BxYnFO/KORVAL-0/Model_Outputs.xml'
