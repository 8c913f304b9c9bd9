// Tinted glass: the two colours by facing, more opaque and brighter at grazing angles.
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
layout(location = 0) out vec4 o_Color;

uniform vec4 _Color;
uniform vec4 _ColorBack;
uniform vec4 _FresnelColor;
uniform float _FresnelPower;

void main() {
    vec3 n = normalize(v_Normal);
    float facing = dot(n, u_LightDir) * 0.5 + 0.5;
    vec4 base = mix(_ColorBack, _Color, facing) * v_Color;
    float rim = pow(1.0 - abs(dot(n, normalize(u_CameraPos - v_WorldPos))), max(_FresnelPower, 0.01));
    rim = clamp(rim * _FresnelColor.a, 0.0, 1.0);
    vec4 c = vec4(mix(base.rgb, _FresnelColor.rgb, rim), clamp(base.a + rim, 0.0, 1.0));
    o_Color = Finish(c, v_WorldPos);
}
