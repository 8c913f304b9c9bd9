// Diffuse light with an optional highlight ("_Specular" above 0). The highlight comes from the
// scene light, or, when the scene's LightSettings asks for it ("_UseCustomSpecDir"), from
// "_SpecDir", so a room can put its shine where it reads best.
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform float _Specular;
uniform float _Glossiness;
uniform vec4 _SpecDir;
uniform int _UseCustomSpecDir;

void main() {
    vec4 albedo = texture(_MainTex, v_Uv.xy * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
    vec3 normal = normalize(v_Normal);
    float diffuse = max(dot(normal, u_LightDir), 0.0);
    vec3 lit = albedo.rgb * (u_Ambient + u_LightColor * diffuse);
    if (_Specular > 0.0) {
        vec3 toLight = _UseCustomSpecDir == 1 ? normalize(_SpecDir.xyz) : u_LightDir;
        vec3 toEye = normalize(u_CameraPos - v_WorldPos);
        float shine = pow(max(dot(normal, normalize(toLight + toEye)), 0.0), max(_Glossiness, 1.0));
        lit += vec3(_Specular * shine);
    }
    o_Color = Finish(vec4(lit, albedo.a), v_WorldPos);
}
